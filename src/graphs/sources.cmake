set(graphs_LOGIC healthlog.cpp)
set(graphs_WINDOWS health.cpp ctrl.cpp graph2.cpp)
