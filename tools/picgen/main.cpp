#include <cstdio>
int main(int argc, char** argv) { std::fprintf(stderr, "picgen: not built yet\n"); return argc < 3; }
