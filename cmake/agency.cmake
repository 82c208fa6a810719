# Helpers shared by every folder's CMakeLists.
if(NOT AGENCY_ROOT)
  set(AGENCY_ROOT ${CMAKE_SOURCE_DIR})
endif()

# agency_layer(<name> CORE_LIBS <libs...> FORMS_LIBS <libs...>)
# Builds <name> from the folder's top-level *.cpp (QtCore and QtSql only) and, when forms/ has sources,
# <name>_forms from forms/*.cpp (widgets). Sources are globbed so that a new file needs no edit here.
# A layer of the program that has no sources yet builds no target; linking its name would ask the
# linker for a library file that does not exist, so such names are left out until the layer lands.
set(AGENCY_LAYERS common schema platform ui sms admin basedata policies finance reminders commissions app)
function(agency_existing_libs out)
  set(libs)
  foreach(lib ${ARGN})
    string(REGEX REPLACE "_forms$" "" base "${lib}")
    if(base IN_LIST AGENCY_LAYERS AND NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND libs ${lib})
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

function(agency_layer name)
  cmake_parse_arguments(L "" "" "CORE_LIBS;FORMS_LIBS" ${ARGN})
  agency_existing_libs(L_CORE_LIBS ${L_CORE_LIBS})
  agency_existing_libs(L_FORMS_LIBS ${L_FORMS_LIBS})
  file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB core_res CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT core_src)
    return() # a subsystem not built yet
  endif()
  add_library(${name} STATIC ${core_src} ${core_res})
  target_include_directories(${name} PUBLIC ${AGENCY_ROOT}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${L_CORE_LIBS})
  set_target_properties(${name} PROPERTIES AUTORCC ON)
  file(GLOB forms_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h)
  file(GLOB forms_res CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.qrc)
  if(forms_src)
    add_library(${name}_forms STATIC ${forms_src} ${forms_res})
    target_include_directories(${name}_forms PUBLIC ${AGENCY_ROOT}/src)
    target_link_libraries(${name}_forms PUBLIC ${name} Qt6::Widgets ${L_FORMS_LIBS})
    set_target_properties(${name}_forms PROPERTIES AUTORCC ON)
  endif()
endfunction()

# agency_add_test(<name> <sources...> LIBS <targets...>)
function(agency_add_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt6::Test testsupport ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;AGENCY_SOURCE_DIR=${CMAKE_SOURCE_DIR};AGENCY_DIST_DIR=${AGENCY_DIST_DIR}"
    TIMEOUT 600)
endfunction()
