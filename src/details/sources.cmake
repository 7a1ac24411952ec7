set(details_LOGIC trackfigures.cpp route.cpp)
set(details_WINDOWS rundetailswindow.cpp opening.cpp besteffort.cpp)
