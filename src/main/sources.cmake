set(main_WINDOWS titlewindow.cpp mainwindow.cpp maintenance.cpp importfolderswindow.cpp)
