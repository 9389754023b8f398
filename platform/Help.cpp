#include "Help.h"

namespace platform {

// Stand-in until the help viewers are built: shows nothing. Weak, so a
// viewer that defines the function elsewhere takes its place.
__attribute__((weak)) void ShowHelpTopic(const QString& title, const QString& file, bool secondViewer)
{
    (void)title;
    (void)file;
    (void)secondViewer;
}

}  // namespace platform
