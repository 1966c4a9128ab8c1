#pragma once
// A printer for tests: a scripted print service says what the printer
// answers, and what the printer is sent lands in a PDF file, spool.
#include <QString>
#include <memory>

#include "platform/print_surface.h"

namespace qb::test {

struct ScriptedPrinter {
  explicit ScriptedPrinter(const QString& spool = {}) {
    auto scripted = std::make_unique<ScriptedPrintService>();
    service = scripted.get();
    shared = std::make_unique<SharedPrinter>(std::move(scripted));
    if (!spool.isEmpty()) shared->printer().setOutputFileName(spool);
  }
  ScriptedPrintService* service = nullptr;
  std::unique_ptr<SharedPrinter> shared;
};

}  // namespace qb::test
