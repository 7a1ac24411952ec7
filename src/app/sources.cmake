set(app_LOGIC)
# main.cpp goes into the executable alone.
set(app_WINDOWS forms.cpp start.cpp)
