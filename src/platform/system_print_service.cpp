// The print service of the system, asked through its own library: Qt tells
// which printers there are, but not whether one takes jobs.
#include <QPrinterInfo>
#include <cups/cups.h>

#include <memory>

#include "platform/print_service.h"

namespace qb {
namespace {

// The printer's own words for its state, as the service sets them when it
// is told to refuse jobs ("Rejecting Jobs", or the reason given).
std::string StateMessage(const char* printerUri) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
  static const char* const wanted[] = {"printer-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr,
                wanted);
  std::string message;
  if (ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
      if (const char* text = ippGetString(a, 0, nullptr)) message = text;
    }
    ippDelete(response);
  }
  return message;
}

class CupsPrintService : public PrintService {
 public:
  bool AnyPrinter() override { return !QPrinterInfo::availablePrinters().isEmpty(); }

  std::optional<std::string> Refusal(const std::string& printer) override {
    // "name/instance" names an instance of a printer.
    const size_t slash = printer.find('/');
    const std::string name = printer.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : printer.substr(slash + 1);
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(),
                         instance.empty() ? nullptr : instance.c_str()),
        [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest) return std::string("it cannot be reached (") + cupsLastErrorString() + ")";
    auto option = [&](const char* key) -> std::string {
      const char* v = cupsGetOption(key, dest->num_options, dest->options);
      return v ? v : "";
    };
    if (option("printer-is-accepting-jobs") != "false") return std::nullopt;
    std::string why;
    const std::string uri = option("printer-uri-supported");
    if (!uri.empty()) why = StateMessage(uri.c_str());
    if (why.empty()) {
      const std::string reasons = option("printer-state-reasons");
      if (!reasons.empty() && reasons != "none") why = reasons;
    }
    return why.empty() ? std::string("it does not accept prints now") : why;
  }
};

}  // namespace

std::unique_ptr<PrintService> SystemPrintService() { return std::make_unique<CupsPrintService>(); }

}  // namespace qb
