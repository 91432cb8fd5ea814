#pragma once

#include "ScopedFileRedirect.h"

namespace testing_support
{
    /** Points every editor's UI settings at a scratch file while it lives. */
    class TemporaryUiSettingsFile : public ScopedFileRedirect
    {
    public:
        TemporaryUiSettingsFile();
    };
}
