set(runlog_LOGIC runtable.cpp picklists.cpp)
set(runlog_WINDOWS forms.cpp title.cpp list.cpp datafiles.cpp maintenance.cpp)
