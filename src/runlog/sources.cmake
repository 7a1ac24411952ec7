set(runlog_LOGIC runtable.cpp picklists.cpp rundates.cpp)
set(runlog_WINDOWS title.cpp list.cpp datafiles.cpp maintenance.cpp)
