// A library whose thread-local block, once it is loaded with dlopen, glibc allocates with malloc.
thread_local char block[32];

extern "C" char* TouchBlock()
{
    block[0] = 1;
    return block;
}
