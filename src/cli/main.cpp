#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "usage: quillon-cli check-db [--drives DIR] [--json]\n");
    return 1;
}
