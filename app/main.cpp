// Scaffold until the hosts land: builds the PC with no host and runs nothing.
#include <cstdio>

int main() {
    std::fputs("kibo: not built yet\n", stderr);
    return 1;
}
