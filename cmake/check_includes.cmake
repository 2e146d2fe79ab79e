# cmake -D LIST=<file> -D STAMP=<file> -P check_includes.cmake
# LIST sets KZV_FOLDERS (the project's folders), ALLOWED (those the files may include from) and FILES.
# Fails on an include that names a project folder outside ALLOWED, climbs with ".." or, in quotes,
# does not start with a project folder.
cmake_minimum_required(VERSION 3.25)
include(${LIST})

set(faults "")
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(NOT line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    string(REPLACE "/" ";" parts "${path}")
    list(GET parts 0 top)
    if(top STREQUAL "tests" AND parts MATCHES ";")
      list(GET parts 1 sub)
      set(top "tests/${sub}")
    endif()
    if("${path}" MATCHES "(^|/)\\.\\.(/|$)"
       OR (quoted STREQUAL "\"" AND NOT (top IN_LIST KZV_FOLDERS OR top MATCHES "^tests/")))
      string(APPEND faults "${file}: #include \"${path}\": include by the path from the source root\n")
    elseif((top IN_LIST KZV_FOLDERS OR top MATCHES "^tests") AND NOT top IN_LIST ALLOWED)
      string(APPEND faults "${file}: #include \"${path}\": ${top} is not among the folders whose "
                           "libraries this one names in its DEPS (${ALLOWED})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" ", " faults "${faults}")
  message(FATAL_ERROR "Includes against the layering:\n${faults}")
endif()
file(TOUCH ${STAMP})
