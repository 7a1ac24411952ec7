set(shell_LOGIC revealsteps.cpp)
set(shell_WINDOWS reveal.cpp aboutwindow.cpp)
