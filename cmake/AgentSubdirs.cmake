# add_existing_subdirectories(<dir>...): adds each listed subfolder that has a CMakeLists.txt.
function(add_existing_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
