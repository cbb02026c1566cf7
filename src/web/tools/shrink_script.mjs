// Gives the local names of a page script (those declared inside its functions and blocks) the
// shortest names free where they are seen, and leaves everything else as it is: the names the
// script declares at its top, the browser's and the game's names, properties and labels. The
// linker then takes out comments and blanks. A script that uses eval or with is refused, since
// its names cannot be told from its text.
//
//   node shrink_script.mjs IN OUT        (acorn from NODE_PATH)
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const acorn = require('acorn');

const RESERVED = new Set(('break case catch class const continue debugger default delete do else export extends ' +
  'finally for function if import in instanceof new return super switch this throw try typeof var void while with ' +
  'yield let static enum await implements package protected interface private public null true false undefined ' +
  'NaN Infinity arguments eval of async get set').split(' '));
const FIRST = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_$';
const NEXT = FIRST + '0123456789';

function* shortNames() {
  for (let length = 1; ; ++length) {
    const total = FIRST.length * NEXT.length ** (length - 1);
    for (let n = 0; n < total; ++n) {
      let name = FIRST[n % FIRST.length];
      for (let rest = Math.floor(n / FIRST.length), k = 1; k < length; ++k, rest = Math.floor(rest / NEXT.length)) {
        name += NEXT[rest % NEXT.length];
      }
      if (!RESERVED.has(name)) yield name;
    }
  }
}

class Scope {
  constructor(parent, isFunction) {
    this.parent = parent;
    this.isFunction = isFunction;
    this.bindings = new Map();  // name -> { renamed, uses: [identifier nodes] }
    this.children = [];
    if (parent) parent.children.push(this);
  }

  declare(identifier) {
    if (!this.bindings.has(identifier.name)) this.bindings.set(identifier.name, { uses: [] });
    this.bindings.get(identifier.name).uses.push(identifier);
  }

  functionScope() {
    let scope = this;
    while (!scope.isFunction) scope = scope.parent;
    return scope;
  }

  find(name) {
    for (let scope = this; scope; scope = scope.parent) {
      if (scope.bindings.has(name)) return { scope, binding: scope.bindings.get(name) };
    }
    return null;
  }
}

function patternNames(pattern, found = []) {
  switch (pattern.type) {
    case 'Identifier': found.push(pattern); break;
    case 'ObjectPattern':
      for (const property of pattern.properties) patternNames(property.type === 'RestElement' ? property : property.value, found);
      break;
    case 'ArrayPattern': for (const element of pattern.elements) if (element) patternNames(element, found); break;
    case 'RestElement': patternNames(pattern.argument, found); break;
    case 'AssignmentPattern': patternNames(pattern.left, found); break;
    default: throw new Error(`a pattern of a kind not known here: ${pattern.type}`);
  }
  return found;
}

// The declarations of a block or a function's body that belong to it: let, const, class and
// (where strict) functions; var and functions in a function's own body go to its scope.
function declareIn(scope, statements) {
  for (const statement of statements) {
    if (statement.type === 'VariableDeclaration' && statement.kind !== 'var') {
      for (const declaration of statement.declarations) for (const name of patternNames(declaration.id)) scope.declare(name);
    } else if (statement.type === 'ClassDeclaration') {
      scope.declare(statement.id);
    } else if (statement.type === 'FunctionDeclaration') {
      if (!scope.isFunction && !scope.parent) throw new Error('a function declared in a block at the top');
      if (!scope.isFunction) throw new Error(`the function ${statement.id.name} is declared in a block`);
      scope.declare(statement.id);
    }
  }
}

// Each node's scope, built as the walk meets them; var declarations go to their function.
function analyse(program) {
  const top = new Scope(null, true);
  const references = [];  // [identifier, scope]
  declareIn(top, program.body);

  const visit = (node, scope) => {
    if (!node || typeof node.type !== 'string') return;
    switch (node.type) {
      case 'WithStatement': throw new Error('the script uses with');
      case 'FunctionDeclaration':
      case 'FunctionExpression':
      case 'ArrowFunctionExpression': {
        const inner = new Scope(scope, true);
        if (node.type === 'FunctionExpression' && node.id) inner.declare(node.id);
        for (const param of node.params) for (const name of patternNames(param)) inner.declare(name);
        for (const param of node.params) visitPattern(param, inner);
        if (node.body.type === 'BlockStatement') {
          declareIn(inner, node.body.body);
          for (const statement of node.body.body) visit(statement, inner);
        } else {
          visit(node.body, inner);
        }
        return;
      }
      case 'ClassDeclaration':
      case 'ClassExpression': {
        const inner = new Scope(scope, false);
        if (node.type === 'ClassExpression' && node.id) inner.declare(node.id);
        visit(node.superClass, inner);
        for (const member of node.body.body) {
          if (member.computed) visit(member.key, inner);
          visit(member.value, inner);
        }
        return;
      }
      case 'BlockStatement':
      case 'StaticBlock': {
        const inner = new Scope(scope, false);
        declareIn(inner, node.body);
        for (const statement of node.body) visit(statement, inner);
        return;
      }
      case 'ForStatement':
      case 'ForInStatement':
      case 'ForOfStatement': {
        const inner = new Scope(scope, false);
        const head = node.type === 'ForStatement' ? node.init : node.left;
        if (head && head.type === 'VariableDeclaration') declareIn(inner, [head]);
        for (const key of ['init', 'left', 'test', 'update', 'right', 'body']) visit(node[key], inner);
        return;
      }
      case 'SwitchStatement': {
        visit(node.discriminant, scope);
        const inner = new Scope(scope, false);
        declareIn(inner, node.cases.flatMap((c) => c.consequent));
        for (const c of node.cases) {
          visit(c.test, inner);
          for (const statement of c.consequent) visit(statement, inner);
        }
        return;
      }
      case 'CatchClause': {
        const inner = new Scope(scope, false);
        if (node.param) {
          for (const name of patternNames(node.param)) inner.declare(name);
          visitPattern(node.param, inner);
        }
        visit(node.body, inner);
        return;
      }
      case 'VariableDeclaration':
        for (const declaration of node.declarations) {
          if (node.kind === 'var') for (const name of patternNames(declaration.id)) scope.functionScope().declare(name);
          visitPattern(declaration.id, scope);
          visit(declaration.init, scope);
        }
        return;
      case 'Identifier':
        if (node.name === 'eval') throw new Error('the script uses eval');
        references.push([node, scope]);
        return;
      case 'MemberExpression':
        visit(node.object, scope);
        if (node.computed) visit(node.property, scope);
        return;
      case 'Property':
        if (node.computed) visit(node.key, scope);
        if (node.shorthand) shorthands.push(node);
        visit(node.value, scope);
        return;
      case 'PropertyDefinition':
      case 'MethodDefinition':
        if (node.computed) visit(node.key, scope);
        visit(node.value, scope);
        return;
      case 'LabeledStatement':
        visit(node.body, scope);
        return;
      case 'BreakStatement':
      case 'ContinueStatement':
        return;
      case 'ObjectPattern':
      case 'ArrayPattern':
      case 'RestElement':
      case 'AssignmentPattern':
        visitPattern(node, scope);
        return;
      default:
        for (const key of Object.keys(node)) {
          if (key === 'type' || key === 'start' || key === 'end') continue;
          const value = node[key];
          if (Array.isArray(value)) for (const item of value) visit(item, scope);
          else if (value && typeof value.type === 'string') visit(value, scope);
        }
    }
  };
  // A pattern's names are references too (to the bindings just declared); its defaults and
  // computed keys are expressions.
  const visitPattern = (pattern, scope) => {
    switch (pattern.type) {
      case 'Identifier': references.push([pattern, scope]); break;
      case 'ObjectPattern':
        for (const property of pattern.properties) {
          if (property.type === 'RestElement') {
            visitPattern(property.argument, scope);
          } else {
            if (property.computed) visit(property.key, scope);
            if (property.shorthand) shorthands.push(property);
            visitPattern(property.value, scope);
          }
        }
        break;
      case 'ArrayPattern': for (const element of pattern.elements) if (element) visitPattern(element, scope); break;
      case 'RestElement': visitPattern(pattern.argument, scope); break;
      case 'AssignmentPattern':
        visitPattern(pattern.left, scope);
        visit(pattern.right, scope);
        break;
      default: visit(pattern, scope);
    }
  };
  const shorthands = [];
  for (const statement of program.body) visit(statement, top);
  return { top, references, shorthands };
}

export function shrink(source) {
  const program = acorn.parse(source, { ecmaVersion: 'latest', sourceType: 'script' });
  const { top, references, shorthands } = analyse(program);
  // Names that stay: those of the top and those the script does not declare.
  const kept = new Set(top.bindings.keys());
  for (const [identifier, scope] of references) {
    const found = scope.find(identifier.name);
    if (!found || found.scope === top) kept.add(identifier.name);
    else found.binding.uses.push(identifier);
  }
  // Each scope's names avoid those kept and those given in the scopes around it.
  const give = (scope, taken) => {
    const names = shortNames();
    const here = new Set(taken);
    for (const binding of scope.bindings.values()) {
      let name;
      do name = names.next().value; while (kept.has(name) || here.has(name));
      binding.renamed = name;
      here.add(name);
    }
    for (const child of scope.children) give(child, here);
  };
  for (const child of top.children) give(child, new Set());

  const edits = new Map();  // start -> { end, text }
  const rename = (scope) => {
    for (const [name, binding] of scope.bindings) {
      for (const use of binding.uses) edits.set(use.start, { end: use.end, text: binding.renamed, name });
    }
    for (const child of scope.children) rename(child);
  };
  for (const child of top.children) rename(child);
  // A shorthand property keeps its key: { name } becomes { name: n }.
  for (const property of shorthands) {
    const edit = edits.get(property.key.start);
    if (edit && property.key.type === 'Identifier' && edit.text !== property.key.name) {
      edit.text = `${property.key.name}:${edit.text}`;
    }
  }
  let shrunk = '';
  let at = 0;
  for (const start of [...edits.keys()].sort((a, b) => a - b)) {
    const edit = edits.get(start);
    shrunk += source.slice(at, start) + edit.text;
    at = edit.end;
  }
  return shrunk + source.slice(at);
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split('/').pop())) {
  const [input, output] = process.argv.slice(2);
  writeFileSync(output, shrink(readFileSync(input, 'utf8')));
}
