set(shell_LOGIC)
set(shell_WINDOWS reveal.cpp logo.cpp)
