set(runlog_LOGIC runlog.cpp sort.cpp rundates.cpp picklists.cpp)
set(runlog_WINDOWS runlistmodel.cpp datafiles.cpp runlogwatch.cpp)
