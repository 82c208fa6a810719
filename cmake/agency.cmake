# Helpers shared by every folder's CMakeLists.
if(NOT AGENCY_ROOT)
  set(AGENCY_ROOT ${CMAKE_SOURCE_DIR})
endif()

# The layers of the program, one folder each under src/. A layer's core target is its name, its
# widgets target <name>_forms; the platform folder builds two cores, `platform` (the list layer, in
# src/platform) and `platform_output` (reports, Excel, network, in src/platform/output).
set(AGENCY_LAYERS common schema platform ui sms admin basedata policies reportframe finance reminders commissions policyreports app)

# Whether a target of a layer has sources yet. A layer without them builds no target, and linking its
# name would ask the linker for a library file that does not exist, so such names are left out until
# the layer lands. Decided from the folders, not from the targets defined so far, so that a folder
# may name a layer that is added after it.
function(agency_lib_has_sources lib out)
  string(REGEX REPLACE "_forms$" "" base "${lib}")
  if(NOT base IN_LIST AGENCY_LAYERS)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(lib MATCHES "_forms$")
    file(GLOB found ${AGENCY_ROOT}/src/${base}/forms/*.cpp)
  else()
    file(GLOB found ${AGENCY_ROOT}/src/${base}/*.cpp)
  endif()
  if(found)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(agency_existing_libs out)
  set(libs)
  foreach(lib ${ARGN})
    agency_lib_has_sources(${lib} has)
    if(has)
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# agency_core(<name> SOURCES <files...> LIBS <libs...> PRIVATE_LIBS <libs...>)
# A core target: QtCore and QtSql, plus what it names. PRIVATE_LIBS are used by its sources only
# (none of its headers includes theirs), so its users do not compile with them.
function(agency_core name)
  cmake_parse_arguments(C "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  agency_existing_libs(C_LIBS ${C_LIBS})
  agency_existing_libs(C_PRIVATE_LIBS ${C_PRIVATE_LIBS})
  add_library(${name} STATIC ${C_SOURCES})
  target_include_directories(${name} PUBLIC ${AGENCY_ROOT}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${C_LIBS})
  if(C_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${C_PRIVATE_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES AUTORCC ON)
  set_property(GLOBAL APPEND PROPERTY AGENCY_CORE_TARGETS ${name})
endfunction()

# agency_forms(<name> SOURCES <files...> LIBS <libs...>): a widgets target.
function(agency_forms name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  agency_existing_libs(F_LIBS ${F_LIBS})
  add_library(${name} STATIC ${F_SOURCES})
  target_include_directories(${name} PUBLIC ${AGENCY_ROOT}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${F_LIBS})
  set_target_properties(${name} PROPERTIES AUTORCC ON)
  set_property(GLOBAL APPEND PROPERTY AGENCY_FORMS_TARGETS ${name})
endfunction()

# agency_layer(<name> CORE_LIBS <libs...> CORE_PRIVATE_LIBS <libs...> FORMS_LIBS <libs...>)
# Builds <name> from the folder's top-level *.cpp (QtCore and QtSql only) and, when forms/ has sources,
# <name>_forms from forms/*.cpp (widgets). Sources are globbed so that a new file needs no edit here.
function(agency_layer name)
  cmake_parse_arguments(L "" "" "CORE_LIBS;CORE_PRIVATE_LIBS;FORMS_LIBS" ${ARGN})
  file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT core_src MATCHES "\\.cpp")
    return() # a subsystem not built yet
  endif()
  agency_core(${name} SOURCES ${core_src} LIBS ${L_CORE_LIBS} PRIVATE_LIBS ${L_CORE_PRIVATE_LIBS})
  file(GLOB forms_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.qrc)
  if(forms_src MATCHES "\\.cpp")
    agency_forms(${name}_forms SOURCES ${forms_src} LIBS ${name} ${L_FORMS_LIBS})
  endif()
endfunction()

# Writes, for every core target, what it compiles with and what it links, for the layer check
# (cmake/checklayers.cmake, run as a test). Call once every folder is added.
# What a target compiles with (linkonly FALSE) or links (TRUE), following its libraries' public
# links. With `interface` TRUE the walk starts from what the target hands on to its users (its
# public libraries only), which is all that its headers may show.
function(agency_closure target linkonly out)
  cmake_parse_arguments(A "INTERFACE" "" "" ${ARGN})
  set(seen)
  set(todo)
  if(A_INTERFACE)
    get_target_property(direct ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(direct ${target} LINK_LIBRARIES)
  endif()
  if(direct)
    list(APPEND todo ${direct})
  endif()
  while(todo)
    list(POP_FRONT todo item)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      if(NOT linkonly)
        continue()
      endif()
      set(item "${CMAKE_MATCH_1}")
    endif()
    if(item MATCHES "\\$<" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        list(APPEND todo ${aliased})
      endif()
      get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND todo ${next})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(agency_write_layer_links file)
  get_property(cores GLOBAL PROPERTY AGENCY_CORE_TARGETS)
  set(text "")
  foreach(t ${cores})
    agency_closure(${t} FALSE compiles)
    agency_closure(${t} TRUE links)
    string(REPLACE ";" "," compiles "${compiles}")
    string(REPLACE ";" "," links "${links}")
    string(APPEND text "${t}|${compiles}|${links}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Writes, for every core and widgets target of src/, what its sources and what its headers may
# include (the targets each compiles with) and its files, for the include check of
# cmake/checklayers.cmake: "target|sources compile with|headers compile with|file,file,...".
function(agency_write_layer_files file)
  get_property(cores GLOBAL PROPERTY AGENCY_CORE_TARGETS)
  get_property(forms GLOBAL PROPERTY AGENCY_FORMS_TARGETS)
  set(text "")
  foreach(t ${cores} ${forms})
    agency_closure(${t} FALSE compiles)
    agency_closure(${t} FALSE shown INTERFACE)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(files)
    foreach(f ${sources})
      if(NOT f MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${f}")
        set(f "${dir}/${f}")
      endif()
      file(RELATIVE_PATH rel "${AGENCY_ROOT}" "${f}")
      list(APPEND files "${rel}")
    endforeach()
    string(REPLACE ";" "," compiles "${compiles}")
    string(REPLACE ";" "," shown "${shown}")
    string(REPLACE ";" "," files "${files}")
    string(APPEND text "${t}|${compiles}|${shown}|${files}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# agency_add_test(<name> <sources...> LIBS <targets...>)
function(agency_add_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  # libraryfirst.cpp: SQLite configured before the test's main, as the program's main does first.
  add_executable(${name} ${T_UNPARSED_ARGUMENTS} ${AGENCY_ROOT}/tests/support/libraryfirst.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Test testsupport ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;AGENCY_SOURCE_DIR=${CMAKE_SOURCE_DIR};AGENCY_DIST_DIR=${AGENCY_DIST_DIR}"
    TIMEOUT 600)
  # The tests that pass with their offices on a server (tests/CMakeLists.txt) carry the label the
  # server pass of scripts/test.sh runs.
  if(name IN_LIST AGENCY_SERVER_TESTS)
    set_property(TEST ${name} APPEND PROPERTY LABELS server)
  endif()
endfunction()
