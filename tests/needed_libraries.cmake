# Fails when the program itself needs QtCharts, QtPrintSupport or the Qt OpenGL
# libraries they bring (the system's GL libraries come with QtGui whatever the
# program does): those must come only with the drawing library, which the
# program opens on first need. The drawing library has to need them, so the
# check is known to read the entries it looks for. Nor may the program or the
# drawing library bring libarchive, even through another library: the program
# opens it on the first archive.
#   cmake -DPROGRAM=<stridewise> -DLIBRARY=<libstridewise-drawing.so> -P needed_libraries.cmake
function(needed_of file out)
  execute_process(COMMAND readelf -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "readelf -d ${file} failed")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]\n]*)\\]" entries "${dynamic}")
  set(names)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" name "${entry}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(drawing_only "Qt6Charts|Qt6PrintSupport|Qt6OpenGL")

needed_of(${PROGRAM} program_needs)
if(NOT program_needs MATCHES "Qt6Widgets")
  message(FATAL_ERROR "no NEEDED entries read from ${PROGRAM}: ${program_needs}")
endif()
foreach(name IN LISTS program_needs)
  if(name MATCHES "${drawing_only}")
    message(FATAL_ERROR "${PROGRAM} needs ${name}, which only the drawing library may bring")
  endif()
endforeach()

needed_of(${LIBRARY} library_needs)
foreach(name IN ITEMS Qt6Charts Qt6PrintSupport)
  if(NOT library_needs MATCHES "${name}")
    message(FATAL_ERROR "${LIBRARY} does not need ${name}: ${library_needs}")
  endif()
endforeach()
# Everything the dynamic loader maps for each at start, not only its own entries.
foreach(file IN ITEMS ${PROGRAM} ${LIBRARY})
  execute_process(COMMAND ldd ${file} OUTPUT_VARIABLE mapped RESULT_VARIABLE failed)
  if(failed OR NOT mapped MATCHES "libQt6Core")
    message(FATAL_ERROR "ldd ${file} failed: ${mapped}")
  endif()
  if(mapped MATCHES "libarchive")
    message(FATAL_ERROR "${file} brings libarchive at start, which the program opens only for an archive")
  endif()
endforeach()
message(STATUS "${PROGRAM} needs: ${program_needs}")
