# Puts the browser's page together (cmake -P): SITE the folder to fill, PAGE the page's sources, BUILD the
# folder of frontline.js/.wasm/.data, NATIVE a desktop frontline that draws the icons.
foreach(var SITE PAGE BUILD NATIVE)
  if(NOT ${var})
    message(FATAL_ERROR "WebSite.cmake needs ${var} (NATIVE: set FRONTLINE_NATIVE to a desktop frontline)")
  endif()
endforeach()

# Made anew each time, so that nothing of an earlier build is kept offline.
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}")
file(GLOB page_files "${PAGE}/*")
list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
file(COPY ${page_files} DESTINATION "${SITE}")
foreach(name frontline.js frontline.wasm frontline.data)
  file(COPY "${BUILD}/${name}" DESTINATION "${SITE}")
endforeach()

# The icons, drawn by the game's own code: the plain one at two sizes and one with room for a mask.
function(draw_icon size name)
  execute_process(COMMAND "${NATIVE}" icon --size ${size} ${ARGN} --out "${SITE}/${name}"
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "'${NATIVE} icon' could not draw ${name}: ${error}")
  endif()
endfunction()
draw_icon(192 icon-192.png)
draw_icon(512 icon-512.png)
draw_icon(512 icon-maskable-512.png --maskable)

# The service worker keeps every file of the site; its version is the files' own digest, so any change
# to any of them makes a new offline copy.
file(GLOB site_files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files sw.js)
list(SORT site_files)
set(digests "")
set(listed "\"./\"")
foreach(name ${site_files})
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name}:${digest}\n")
  string(APPEND listed ", \"${name}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${PAGE}/sw.js" worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "[${listed}]" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
