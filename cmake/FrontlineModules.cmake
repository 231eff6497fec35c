# Sources are picked up by folder so that a new file needs no build edit: every .cpp below a module
# folder belongs to that module's library target.
function(frontline_glob_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One test executable per folder below `root`, labelled with the layer and the module's name.
function(frontline_add_test_folders root layer)
  file(GLOB children LIST_DIRECTORIES true ${root}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      get_filename_component(module ${child} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${child}/*.cpp)
      if(srcs)
        set(target ${layer}_${module}_tests)
        add_executable(${target} ${srcs})
        target_link_libraries(${target} PRIVATE frontline_test_support GTest::gtest GTest::gmock GTest::gtest_main)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES LABELS "${layer};${module}"
                             ENVIRONMENT "FRONTLINE_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content;SDL_AUDIODRIVER=dummy")
      endif()
    endif()
  endforeach()
endfunction()
