# The library folders, lowest first. A folder includes only from itself and from the folders below it
# whose libraries it names in its DEPS; the build enforces it in two ways:
# - each library exposes an include root that holds its own folder only, so an include of a folder
#   that is not linked at all is not found;
# - a check run with every build reads the includes of every file of the folder (headers too, and
#   paths with "..") and fails on one that names a folder whose library the folder does not name
#   itself: a library reached only through another one's links does not count.
set(KZV_FOLDERS platform core barcodes items legacy component migrate editing legacy-ui)

# kzv_find(<targets...>)
# Looks for the external libraries among <targets> the first time a target links them, so that
# configuring finds only what the built targets use. Use the usual imported target names:
# Qt6::<Component>, nlohmann_json::nlohmann_json, ZLIB::ZLIB, PNG::PNG, JPEG::JPEG,
# PkgConfig::PCRE2 (libpcre2-16), GTest::*, benchmark::*, ZXing::ZXing, PkgConfig::QRENCODE,
# PkgConfig::DMTX (libdmtx), PkgConfig::LIBZIP (libzip), Zint::Zint, RapidJSON::RapidJSON. Other
# names pass through unchanged.
function(kzv_find)
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      continue()
    endif()
    if(dep MATCHES "^Qt6::(.+)$")
      find_package(Qt6 REQUIRED COMPONENTS ${CMAKE_MATCH_1})
    elseif(dep STREQUAL "nlohmann_json::nlohmann_json")
      find_package(nlohmann_json 3.10 REQUIRED)
    elseif(dep MATCHES "^(ZLIB|PNG|JPEG)::")
      find_package(${CMAKE_MATCH_1} REQUIRED)
    elseif(dep MATCHES "^GTest::")
      find_package(GTest REQUIRED)
    elseif(dep MATCHES "^benchmark::")
      find_package(benchmark REQUIRED)
    elseif(dep STREQUAL "ZXing::ZXing")
      find_package(ZXing REQUIRED)
    elseif(dep STREQUAL "PkgConfig::PCRE2")
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET GLOBAL libpcre2-16)
    elseif(dep STREQUAL "PkgConfig::QRENCODE")
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
    elseif(dep STREQUAL "PkgConfig::DMTX")
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(DMTX REQUIRED IMPORTED_TARGET GLOBAL libdmtx)
    elseif(dep STREQUAL "PkgConfig::LIBZIP")
      find_package(PkgConfig REQUIRED)
      pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
    elseif(dep STREQUAL "RapidJSON::RapidJSON")
      # The RapidJSON package sets a header path only.
      find_package(RapidJSON REQUIRED)
      add_library(RapidJSON::RapidJSON INTERFACE IMPORTED GLOBAL)
      set_target_properties(RapidJSON::RapidJSON PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${RAPIDJSON_INCLUDE_DIRS})
    elseif(dep STREQUAL "Zint::Zint")
      # libzint ships neither a CMake package nor a pkg-config file.
      find_library(ZINT_LIBRARY zint REQUIRED)
      find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
      add_library(Zint::Zint UNKNOWN IMPORTED GLOBAL)
      set_target_properties(Zint::Zint PROPERTIES IMPORTED_LOCATION ${ZINT_LIBRARY}
                                                  INTERFACE_INCLUDE_DIRECTORIES ${ZINT_INCLUDE_DIR})
    endif()
  endforeach()
endfunction()

# The folders that a target may include from: its own and those of the kzv libraries in <deps>, not
# those of the libraries they link in turn.
function(kzv_allowed_folders out own)
  set(folders ${own})
  foreach(dep ${ARGN})
    if(dep MATCHES "^kzv_")
      get_property(dep_folder TARGET ${dep} PROPERTY KZV_FOLDER)
      list(APPEND folders ${dep_folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Adds to the build a check of the includes of <files> against <allowed> folders, as target <name>.
function(kzv_check_includes name allowed)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.cmake)
  file(CONFIGURE OUTPUT ${list_file} CONTENT
       "set(KZV_FOLDERS \"${KZV_FOLDERS}\")\nset(ALLOWED \"${allowed}\")\nset(FILES \"${ARGN}\")\n")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -D LIST=${list_file} -D STAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${ARGN} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${stamp})
endfunction()

# kzv_library(<name> DEPS <targets...>)
# Builds the sources of the calling folder into library kzv_<name>. DEPS lists the kzv libraries of
# every folder below that this one includes from (each by name, even when another of them links it),
# and the external libraries it uses (see kzv_find).
# Consumers see this folder's headers as "<folder>/<file>.h", and only through linking it.
function(kzv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^kzv_" AND NOT TARGET ${dep})
      list(JOIN KZV_FOLDERS ", " order)
      message(FATAL_ERROR "kzv_${name} links ${dep}, which is not the library of a folder below ${folder} "
                          "(lowest first: ${order})")
    endif()
  endforeach()
  kzv_find(${ARG_DEPS})

  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(kzv_${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(kzv_${name} INTERFACE)
    set(scope INTERFACE)
  endif()

  # An include root that holds a link to this folder and nothing else.
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(kzv_${name} ${scope} ${root})
  target_link_libraries(kzv_${name} ${scope} kzv_settings ${ARG_DEPS})

  set_property(TARGET kzv_${name} PROPERTY KZV_FOLDER ${folder})
  kzv_allowed_folders(allowed ${folder} ${ARG_DEPS})
  kzv_check_includes(kzv_${name}_includes "${allowed}" ${files})
endfunction()

# kzv_test_helpers(<target> <folders...>)
# Lets <target> include the test helpers of tests/<folder> as "tests/<folder>/<file>.h".
function(kzv_test_helpers target)
  set(root ${PROJECT_BINARY_DIR}/include/helpers-${target})
  file(MAKE_DIRECTORY ${root}/tests)
  foreach(f ${ARGN})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${f})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests/${f} ${root}/tests/${f} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# kzv_test(<name> DEPS <targets...>)
# Builds the tests of the calling folder tests/<folder> into test_<name>, registered with CTest: one
# test per case, or the whole program as one test with KZV_CI_ONE_PROCESS.
# Test helpers are included as "tests/<folder>/<file>.h", from this folder and the test folders
# of the libraries it links.
function(kzv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  kzv_find(${ARG_DEPS} GTest::gtest_main GTest::gmock)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  kzv_allowed_folders(allowed ${folder} ${ARG_DEPS})

  add_executable(test_${name} ${sources})
  set_property(TARGET test_${name} PROPERTY KZV_TEST_CODE ON)
  kzv_test_helpers(test_${name} ${allowed})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  list(TRANSFORM allowed PREPEND "tests/" OUTPUT_VARIABLE test_folders)
  kzv_check_includes(test_${name}_includes "${allowed};${test_folders}" ${files})
  if(KZV_CI_ONE_PROCESS)
    # Brief output: only the failing cases, each with its failure, and the summary that names them. The
    # larger programs start first (their sources' size as the cost), so that none ends alone.
    set(size 0)
    foreach(source ${sources})
      file(SIZE ${source} bytes)
      math(EXPR size "${size} + ${bytes}")
    endforeach()
    add_test(NAME test_${name} COMMAND test_${name} --gtest_brief=1)
    set_tests_properties(test_${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" COST ${size})
  else()
    gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if("Qt6::Widgets" IN_LIST ARG_DEPS)
    kzv_test_on_screen(test_${name})
  endif()
endfunction()

# kzv_test_on_screen(<target>)
# Registers the *OnScreen* cases of <target> a second time, as <target>.xvfb (one process) or
# <suite>.<case>.xvfb (one test per case), on an X server of xvfb-run with a 1280 x 1024 screen at
# 96 dpi. Offscreen those cases skip (tests/component/on_screen.h). They run one at a time: xvfb-run
# -a picks a free display without a lock, so two starting together may pick the same one.
function(kzv_test_on_screen target)
  find_program(KZV_XVFB_RUN xvfb-run)
  if(NOT KZV_XVFB_RUN)
    message(STATUS "xvfb-run not found: the on-screen cases of ${target} only skip")
    return()
  endif()
  set(xvfb ${KZV_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -dpi 96")
  if(KZV_CI_ONE_PROCESS)
    add_test(NAME ${target}.xvfb COMMAND ${xvfb} $<TARGET_FILE:${target}> --gtest_brief=1 --gtest_filter=*OnScreen*)
    set_tests_properties(${target}.xvfb PROPERTIES RESOURCE_LOCK xvfb ENVIRONMENT
                         "QT_QPA_PLATFORM=xcb;KZV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  else()
    # Discovery takes its runner from the target's emulator at the time of the call.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${xvfb})
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER *OnScreen*
      TEST_SUFFIX .xvfb
      PROPERTIES RESOURCE_LOCK xvfb
                 ENVIRONMENT "QT_QPA_PLATFORM=xcb"
                 ENVIRONMENT_MODIFICATION "KZV_TEST_DATA=set:${PROJECT_SOURCE_DIR}/tests/data")
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  endif()
endfunction()
