// Source names of the distributed files.
#include "installer/distribution_files.h"

namespace installer {

std::string sourceNameOf(std::string_view target) {
  std::string name(target.substr(0, target.size() >= 3 ? target.size() - 3 : 0));
  return name + "kz_";
}

}  // namespace installer
