set(runlog_LOGIC runlog.cpp sort.cpp rundates.cpp picklists.cpp)
set(runlog_WINDOWS title.cpp list.cpp runlistmodel.cpp datafiles.cpp runlogwatch.cpp maintenance.cpp)
