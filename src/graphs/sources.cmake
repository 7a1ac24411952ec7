set(graphs_LOGIC series.cpp)
set(graphs_WINDOWS graphoptionswindow.cpp graphwindow.cpp)
