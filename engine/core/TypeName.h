#pragma once
#include <string>
#include <typeinfo>

namespace fl {

// A readable name of a type ("Camera", "int"), without the fl:: namespace.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace fl
