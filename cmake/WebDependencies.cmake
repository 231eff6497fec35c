# The browser build's libraries: SDL2, SDL2_mixer, Bullet and Recast/Detour as scripts/web built them
# from Debian's source packages into FRONTLINE_WEB_PREFIX, and the headers-only ones linked in there.
# They take the desktop build's target names, so the modules link the same way on both platforms.
set(FRONTLINE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the WebAssembly libraries")
if(NOT FRONTLINE_WEB_PREFIX OR NOT EXISTS "${FRONTLINE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build needs the libraries scripts/web builds: run scripts/web")
endif()
set(web_prefix "${FRONTLINE_WEB_PREFIX}")

# web_library(TARGET INCLUDE-DIRS... LIBS libA libB...): an imported target over static archives.
function(web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib ${arg_LIBS})
    set(file "${web_prefix}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run scripts/web to build the browser's libraries")
    endif()
    list(APPEND paths "${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()

web_library(SDL2::SDL2 INCLUDES "${web_prefix}/include/SDL2" LIBS SDL2)
web_library(PkgConfig::SDL2_MIXER INCLUDES "${web_prefix}/include/SDL2" LIBS SDL2_mixer)
web_library(PkgConfig::BULLET INCLUDES "${web_prefix}/include/bullet" LIBS BulletCollision LinearMath)
web_library(frontline_recast INCLUDES "${web_prefix}/include/recastnavigation"
            LIBS DetourTileCache DetourCrowd Detour Recast)
# GL ES 3 is WebGL 2, which emscripten links itself (see app/CMakeLists.txt).
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
# Debian's libstb holds the compiled stb_image_write the desktop links; here it is compiled with the game.
file(WRITE "${CMAKE_BINARY_DIR}/stb_image_write.c" "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(frontline_stb STATIC "${CMAKE_BINARY_DIR}/stb_image_write.c")
target_include_directories(frontline_stb SYSTEM PUBLIC "${web_prefix}/include/stb")
add_library(PkgConfig::STB ALIAS frontline_stb)
web_library(glm::glm INCLUDES "${web_prefix}/include")
web_library(nlohmann_json::nlohmann_json INCLUDES "${web_prefix}/include")
