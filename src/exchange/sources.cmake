set(exchange_LOGIC runimport.cpp csv.cpp)
# Qt Core only, so that the fuzz target can link them.
set(exchange_READERS xmlruns.cpp runfile.cpp)
set(exchange_WINDOWS importer.cpp importpreview.cpp exporter.cpp)
