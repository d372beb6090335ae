// Two threads add to one plain counter without a lock. Built in the thread
// tree only, where ThreadSanitizer must report the race: the check that the
// tree catches one.
#include <cstdio>
#include <thread>

namespace
{
unsigned g_uCounter = 0;

void AddMany()
{
    for (int i = 0; i < 100000; ++i)
        ++g_uCounter;
}
} // namespace

int main()
{
    std::thread oFirst(AddMany);
    std::thread oSecond(AddMany);
    oFirst.join();
    oSecond.join();
    std::printf("the counter holds %u\n", g_uCounter);
    return 0;
}
