#pragma once
// Names and texts the whole program shares.

namespace brenlow {

constexpr const char* kAppTitle = "Brenlow";          // message boxes without a title of their own
constexpr const char* kMainCaption = "For Brenlow";   // the main window's caption
constexpr const char* kOrganisation = "Brenlow";      // settings store
constexpr const char* kApplication = "Brenlow";
constexpr const char* kDataFileName = "DATAFILE.txt";

// Installation values (settings with these defaults).
constexpr const char* kDefaultHost = "https://brenlow.example";
constexpr const char* kHomepagePath = "/16/Quillmarsh";

} // namespace brenlow
