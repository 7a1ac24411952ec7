set(platform_LOGIC classic_text.cpp cp1252.cpp record_line.cpp calendar.cpp mounttable.cpp)
# Qt Core only, so that the fuzz target can link them.
set(platform_READERS text.cpp profile.cpp archiveloader.cpp)
set(platform_WINDOWS
    twips.cpp fonts.cpp files.cpp dialogs.cpp clock.cpp pointer.cpp pictures.cpp lifecycle.cpp
    printer.cpp drawingloader.cpp commandbutton.cpp picklist.cpp picturebutton.cpp ini.cpp launcher.cpp chart.cpp
    charttable.cpp screendraw.cpp look.cpp datafile.cpp accessibility.cpp seams.cpp controltable.cpp faceahead.cpp
    oneprogram.cpp mountwatcher.cpp rowtable.cpp)
