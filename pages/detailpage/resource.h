// The identifier of the detail page's text.
#pragma once

#define IDS_FIXING 6
