#include <cstdio>

int main() {
    std::puts("quarnwick");
    return 0;
}
