// The whole platform API as the program sees it: one include for a 16-bit Windows program.
// Each module header declares its part in the shape of the 16-bit API; the templates of menus
// and accelerators are the records a program writes its resources in.
#pragma once

#include "platform/types.h"

#include "platform/commdlg/commdlg.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/menu_template.h"
#include "platform/menus/menus.h"
#include "platform/shellapi/shellapi.h"
#include "platform/user/accel.h"
#include "platform/user/resources.h"
#include "platform/user/user.h"
#include "platform/ver/ver.h"
