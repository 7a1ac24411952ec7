set(health_LOGIC healthlog.cpp)
set(health_WINDOWS healthfile.cpp healthwindow.cpp)
