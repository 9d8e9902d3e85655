// swap_interval.h -- the buffer swap synchronised with the display's refresh, where the OpenGL driver offers it
#pragma once

// Sets how many refreshes of the display each buffer swap of the X window waits for (0: none), through
// GLX_EXT_swap_control or MESA_swap_control. False, with nothing changed, where the driver offers neither.
// The window's OpenGL context must be current.
bool SetSwapInterval(unsigned long xWindow, int interval);
