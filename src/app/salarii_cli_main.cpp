#include <cstdio>

int main(int, char**) {
    std::puts("salarii-cli: commands follow");
    return 0;
}
