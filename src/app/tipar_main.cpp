#include <cstdio>

int main(int, char**) {
    std::puts("tipar");
    return 0;
}
