/*
 * Sits between a touch source and the touch input, writing what passes through as replay script
 * lines. Open must succeed before a recorder exists; from then on Collect and Reset append lines
 * and end in Flush, which either confirms the new bytes or cuts the file back and stops recording.
 * The touches themselves keep flowing after a failed write, since only the writing depends on
 * Good.
 */
#include "game/replay/RecordingTouchSource.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/core/save/ComfortSettings.h"
#include "game/replay/ReplayScript.h"

namespace fl {

std::unique_ptr<RecordingTouchSource> RecordingTouchSource::Open(const std::filesystem::path& file,
                                                                 std::unique_ptr<TouchSource> inner,
                                                                 std::string& error,
                                                                 std::shared_ptr<ContentReport> problems) {
    std::unique_ptr<RecordingTouchSource> source(
        new RecordingTouchSource(file, std::move(inner), std::move(problems)));
    // Binary mode keeps each "\n" a single byte on every platform, so stream positions match the
    // file sizes Flush cuts back to.
    source->out_.open(file, std::ios::binary | std::ios::trunc);
    source->out_ << "# frontline replay, recorded: FRAME STEP ARGUMENTS (see docs/replays.md)\n";
    // A session begun at 2× says so, so the replay plays as it was played (a script plays at 1× unless
    // told); taps on the switch are touches like any other.
    if (ComfortSettings::Current().GameSpeed != 1)
        source->out_ << ReplayScript::SpeedLine(1, ComfortSettings::Current().GameSpeed);
    source->out_.flush();
    if (!source->out_) {
        error = file.string() + ": cannot be written";
        return nullptr;
    }
    // The header counts as whole too: if the very first frame fails to write, the file is cut back
    // to this point.
    source->written_ = static_cast<uint64_t>(source->out_.tellp());
    return source;
}

RecordingTouchSource::RecordingTouchSource(std::filesystem::path file, std::unique_ptr<TouchSource> inner,
                                           std::shared_ptr<ContentReport> problems)
    : file_(std::move(file)), inner_(std::move(inner)), problems_(std::move(problems)) {}

void RecordingTouchSource::Collect(uint64_t frame, std::vector<TouchEvent>& out) {
    frame_ = frame;
    // The list may already hold events from elsewhere; only those the inner source adds after this
    // index are recorded.
    const size_t first = out.size();
    if (inner_) inner_->Collect(frame, out);
    if (first == out.size() || !Good()) return;
    // The screen line must precede the touches of its frame, because they are positions on that
    // screen. A frame without touches writes nothing, so a size change is noted with the next
    // touch.
    if (UiSystem* ui = UiSystem::Instance(); ui && ui->ScreenSize() != screen_) {
        screen_ = ui->ScreenSize();
        out_ << ReplayScript::ScreenLine(frame, screen_);
    }
    for (size_t i = first; i < out.size(); ++i)
        out_ << ReplayScript::TouchLine(frame, out[i]);
    Flush();
}

void RecordingTouchSource::Reset() {
    if (inner_) inner_->Reset();
    if (!Good()) return;
    out_ << ReplayScript::InterruptLine(frame_);
    Flush();
}

void RecordingTouchSource::Flush() {
    out_.flush();
    // The count moves on only after a successful flush. If 120 bytes are confirmed and the next
    // frame breaks off at 131, the file goes back to 120.
    if (out_) {
        written_ = static_cast<uint64_t>(out_.tellp());
        return;
    }
    // A line cut short could replay as another position: the file goes back to its last whole frame.
    failed_ = true;
    // Closed before the resize, so the stream cannot write leftover buffered bytes behind the cut.
    out_.close();
    std::error_code ec;
    std::filesystem::resize_file(file_, written_, ec);
    problems_->Add(file_.string(), "frame " + std::to_string(frame_),
                   "writing the recording failed; nothing after this frame is recorded");
    Log::Error(problems_->Problems().back());
}

}  // namespace fl
