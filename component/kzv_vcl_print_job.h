#pragma once

#include "component/kzv_vcl_job_copy.h"

class TKZorvek;
class TPrinter;

// The print job's steps on the calling thread; aSender is given to the print events.
TKZVJobResult KZVRunPrintJob(TKZorvek& aLabel, TPrinter& aPrinter, void* aSender);
