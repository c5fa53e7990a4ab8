// The diagram lint's checks, compiled from the script's own source so that the asset tests
// and scripts/lint-diagrams judge diagrams by one piece of code.
#include "../../scripts/lint-diagrams-tool/DiagramLint.cpp"
