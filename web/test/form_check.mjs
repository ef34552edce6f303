// The form against the command line: filled in later.
export const formCases = [];
export async function checkForm() { return []; }
