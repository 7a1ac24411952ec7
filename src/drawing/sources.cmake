# The drawing library, a shared module the program opens on first need: it links
# QtCharts and QtPrintSupport, which the program itself does not.
set(drawing_MODULE library.cpp chartengine.cpp printing.cpp)
