set(entry_LOGIC boxes.cpp)
set(entry_WINDOWS addrunwindow.cpp editrunwindow.cpp confirmdeletewindow.cpp incompletedatewindow.cpp runwindow.cpp
    dialogparts.cpp)
