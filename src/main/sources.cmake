set(main_LOGIC manualtext.cpp)
set(main_WINDOWS titlewindow.cpp mainwindow.cpp maintenance.cpp manualwindow.cpp importfolderswindow.cpp)
