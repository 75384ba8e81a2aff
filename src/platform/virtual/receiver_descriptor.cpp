#include "platform/virtual/receiver_descriptor.h"

namespace quelvard {

HidCapabilities ReceiverCapabilities() {
    HidCapabilities caps;
    caps.UsagePage = 0xF1F2;
    caps.Usage = 0xF1F2;
    caps.InputReportByteLength = 6;
    caps.OutputReportByteLength = 7;
    caps.FeatureReportByteLength = 0;
    caps.InputValueReportIds = {5};
    caps.OutputValueReportIds = {5};
    return caps;
}

}  // namespace quelvard
