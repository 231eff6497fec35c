#pragma once
#include <algorithm>
#include <concepts>
#include <memory>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/nav/IEntityIndex.h"

namespace fl {

// One call per frame (right after Update) for each callback over every item registered with it, in
// array order, instead of one engine update per item. Removal moves the last item into the freed
// slot (EntityIndex tells where an item sits). An item removed while its batch runs is passed as
// null for the rest of that call; one added while it runs is first called in the next frame.
class BatchedEvents : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::BatchedUpdates;
    template <class T>
    using Callback = void (*)(T** items, int count);

    // The current engine's facility, added to the engine on first use.
    static BatchedEvents& Get();

    template <class T>
    requires std::derived_from<T, IEntityIndex> && std::derived_from<T, Object>
    void Add(T* item, Callback<T> callback) {
        if (!item || !callback) return;
        Batch<T>& batch = BatchFor(callback);
        if (batch.Holds(item)) return;
        item->SetEntityIndex(static_cast<int>(batch.items.size()));
        batch.items.emplace_back(item);
    }

    template <class T>
    requires std::derived_from<T, IEntityIndex> && std::derived_from<T, Object>
    void Remove(T* item, Callback<T> callback) {
        if (!item) return;
        for (auto& b : batches_)
            if (b->key == reinterpret_cast<const void*>(callback)) static_cast<Batch<T>&>(*b).Remove(item);
    }

    template <class T>
    int Count(Callback<T> callback) const {
        for (auto& b : batches_)
            if (b->key == reinterpret_cast<const void*>(callback)) return static_cast<int>(b->Size());
        return 0;
    }

    void AfterUpdate() override;

  private:
    struct BatchBase {
        virtual ~BatchBase() = default;
        virtual void Run() = 0;
        virtual size_t Size() const = 0;
        const void* key = nullptr;
    };

    template <class T>
    struct Batch : BatchBase {
        Callback<T> callback = nullptr;
        std::vector<Ref<T>> items;
        std::vector<T*> running;  // this frame's array while the callback runs

        bool Holds(T* item) const {
            const int i = item->EntityIndex();
            return i >= 0 && static_cast<size_t>(i) < items.size() &&
                   items[static_cast<size_t>(i)].Get() == item;
        }
        void RemoveAt(size_t i) {
            items[i] = items.back();
            items.pop_back();
            if (i < items.size())
                if (T* moved = items[i].Get()) moved->SetEntityIndex(static_cast<int>(i));
        }
        void Remove(T* item) {
            if (!Holds(item)) return;
            RemoveAt(static_cast<size_t>(item->EntityIndex()));
            item->SetEntityIndex(-1);
            std::replace(running.begin(), running.end(), item, static_cast<T*>(nullptr));
        }
        size_t Size() const override { return items.size(); }
        void Run() override {
            // Items destroyed without leaving are dropped first, so the array holds only live ones.
            for (size_t i = items.size(); i-- > 0;)
                if (!items[i]) RemoveAt(i);
            if (items.empty()) return;
            running.clear();
            for (auto& r : items)
                running.push_back(r.Get());
            callback(running.data(), static_cast<int>(running.size()));
            running.clear();
        }
    };

    template <class T>
    Batch<T>& BatchFor(Callback<T> callback) {
        const void* key = reinterpret_cast<const void*>(callback);
        for (auto& b : batches_)
            if (b->key == key) return static_cast<Batch<T>&>(*b);
        auto batch = std::make_unique<Batch<T>>();
        batch->key = key;
        batch->callback = callback;
        Batch<T>& ref = *batch;
        batches_.push_back(std::move(batch));
        return ref;
    }

    std::vector<std::unique_ptr<BatchBase>> batches_;
};

}  // namespace fl
