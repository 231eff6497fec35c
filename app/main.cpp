/*
 * Hands the command line to App::Main and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return fl::App::Main(argc, argv);
}
