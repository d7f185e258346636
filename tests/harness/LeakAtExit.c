/* Leaks a few blocks and returns from main, as a game under the sanitizers does with the Vulkan stack's blocks:
   LeakSanitizer's check at exit then symbolizes their stacks and matches them against the suppressions. */
#include <stdio.h>
#include <stdlib.h>

/* Called through a volatile pointer, the allocator is unknown to the optimiser: a malloc whose result is only
   compared with NULL may be removed, and the leaks with it. */
static void* (*volatile leakBlock)(size_t) = malloc;

int main(void)
{
    for (size_t i = 0; i < 4; ++i)
        if (leakBlock(64 + i) == NULL)
            return 2;
    puts("main returns");
    return 0;
}
