/*
 * Demangles a type's runtime name and cuts every fl:: out of it, keeping the raw name as the
 * fallback when demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fl {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    for (size_t at; (at = name.find("fl::")) != std::string::npos;)
        name.erase(at, 4);
    return name;
}

}  // namespace fl
