set(entry_LOGIC)
set(entry_WINDOWS add.cpp edit.cpp delwarn.cpp emptywarn.cpp)
