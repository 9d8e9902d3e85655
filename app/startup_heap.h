// startup_heap.h -- the big buffers of start-up on transparent huge pages
#pragma once

// Called once, before the main window is built. Loading the scene writes tens of megabytes of fresh
// memory: the OpenGL driver's texture storage, the decoded pictures, the sounds. Each first write to a
// 4 KiB page is a page fault, and where faults are dear (in a virtual machine they were most of the
// start-up time) that memory is better on 2 MiB pages: this makes it come from a stretch of heap that
// asks the kernel for them. A thread of its own writes to that stretch first, beside the window's
// making, so that the kernel's work of handing it out is done by the time the textures are stored.
// Where huge pages are off, that thread still takes the page faults off the loading's path.
void PrepareStartupHeap();
