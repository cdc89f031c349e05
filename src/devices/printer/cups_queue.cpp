// One print to CUPS: the destination looked up first, so that a missing
// queue is named as such, then the file sent with the queue's own options.
#include "devices/printer/cups_queue.h"

#include <cups/cups.h>

namespace devices::printer {

int CupsQueue::send(const std::string& pdf_path, const std::string& title, std::string& error) const {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.empty() ? nullptr : name_.c_str(), nullptr);
    if (!dest) {
        error = name_.empty() ? "there is no default printer" : "there is no printer " + name_;
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) error += std::string(" (") + cupsLastErrorString() + ")";
        return 0;
    }
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, pdf_path.c_str(), title.c_str(),
                                   dest->num_options, dest->options);
    if (job == 0) error = std::string(dest->name) + " refused the job: " + cupsLastErrorString();
    cupsFreeDests(1, dest);
    return job;
}

}  // namespace devices::printer
