set(exchange_LOGIC runimport.cpp csv.cpp filehead.cpp fit.cpp notecap.cpp visibletext.cpp fittrack.cpp devicelayouts.cpp)
# Qt Core and libarchive's headers only (the library is opened on the first
# archive), so that the fuzz target can link them.
set(exchange_READERS xmlruns.cpp gpxruns.cpp tcxruns.cpp csvruns.cpp fitruns.cpp formats.cpp runfile.cpp
    archive.cpp runtracks.cpp originals.cpp)
set(exchange_WINDOWS importer.cpp importpreview.cpp exporter.cpp keeping.cpp recordingkeeper.cpp runwatch.cpp)
