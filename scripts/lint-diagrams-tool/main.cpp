// lint-diagrams [--boxes OUT.png] FILE.svg...
// One line per finding; exit status 1 when there is any, 2 on a usage error.
#include "DiagramLint.h"

#include <QGuiApplication>
#include <cstdio>

// Takes an optional leading "--boxes OUT.png", which saves a picture drawn from the first file
// only, then lints every file in turn and counts the findings across all of them.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString boxes;
    if (args.size() >= 2 && args.first() == QLatin1String("--boxes")) {
        boxes = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: lint-diagrams [--boxes OUT.png] FILE.svg...\n");
        return 2;
    }
    // A picture that cannot be saved ends the run with status 2 before any file is linted.
    if (!boxes.isEmpty() && !diagramlint::boxesPicture(args.first()).save(boxes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(boxes));
        return 2;
    }
    int findings = 0;
    for (const QString& file : args) {
        for (const diagramlint::Finding& f : diagramlint::lintFile(file)) {
            std::printf("%s\n", qPrintable(diagramlint::format(f)));
            ++findings;
        }
    }
    // The summary goes to stderr, so stdout holds nothing but finding lines.
    if (findings > 0)
        std::fprintf(stderr, "lint-diagrams: %d finding(s) in %lld file(s) checked\n", findings,
                     static_cast<long long>(args.size()));
    return findings == 0 ? 0 : 1;
}
