set(entry_LOGIC boxes.cpp)
set(entry_WINDOWS add.cpp edit.cpp delwarn.cpp emptywarn.cpp runwindow.cpp dialogparts.cpp)
