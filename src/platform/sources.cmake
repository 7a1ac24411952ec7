set(platform_LOGIC classic_text.cpp cp1252.cpp record_line.cpp calendar.cpp)
set(platform_WINDOWS
    twips.cpp fonts.cpp text.cpp files.cpp dialogs.cpp clock.cpp pointer.cpp pictures.cpp lifecycle.cpp
    printer.cpp drawingloader.cpp commandbutton.cpp picklist.cpp picturebutton.cpp ini.cpp launcher.cpp chart.cpp
    charttable.cpp screendraw.cpp look.cpp datafile.cpp accessibility.cpp seams.cpp controltable.cpp faceahead.cpp
    oneprogram.cpp)
