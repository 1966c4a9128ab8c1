#pragma once
// What the system's print service tells of its printers: whether any can be
// reached, and why a printer did not take a print. Qt hands a job to the
// service and does not say when the printer refused it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class PrintService {
 public:
  virtual ~PrintService() = default;
  // True when at least one printer can be reached.
  virtual bool AnyPrinter() = 0;
  // Asked after a job was handed to the printer: why it did not take the job
  // (it refuses prints, or cannot be reached), in the service's words; nullopt
  // when it takes prints.
  virtual std::optional<std::string> Refusal(const std::string& printer) = 0;
};

// The print service of the system.
std::unique_ptr<PrintService> SystemPrintService();

// Test double: says what it is told, and records the printers asked about.
class ScriptedPrintService : public PrintService {
 public:
  bool AnyPrinter() override { return printers; }
  std::optional<std::string> Refusal(const std::string& printer) override {
    asked.push_back(printer);
    return refusal;
  }
  bool printers = true;
  std::optional<std::string> refusal;
  std::vector<std::string> asked;
};

}  // namespace qb
